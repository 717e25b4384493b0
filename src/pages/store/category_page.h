#pragma once
// The shop's categories ("分类列表"): the list, its form, and the way into each category's goods.
class ListPage;
class FormLayer;

ListPage &categoryPage();
FormLayer &categoryAddForm();
FormLayer &categoryEditForm();
