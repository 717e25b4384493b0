#pragma once
// The main menu behind "@main:mainSet".
void showMainMenu();
