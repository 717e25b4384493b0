#include "app/main_menu.h"

void showMainMenu()
{
}
