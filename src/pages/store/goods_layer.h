#pragma once
// The goods of one category ("商品配置 - " + its name), a list over the window with its forms.
class ListPage;
class FormLayer;

ListPage &goodsLayer();
FormLayer &goodsAddForm();
FormLayer &goodsEditForm();
