#pragma once
// The fixed-amount codes of one payment account ("固码配置 - " + its name), a list over the
// window with its forms.
class ListPage;
class FormLayer;

ListPage &fixedCodeLayer();
FormLayer &fixedCodeAddForm();
FormLayer &fixedCodeEditForm();
