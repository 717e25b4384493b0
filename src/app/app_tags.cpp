// Layout tags of the components built on the toolkit. A component that adds tags puts one
// call here (static libraries drop self-registering objects nobody references).
#include "app/startup.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_box.h"

void registerAppTags()
{
    registerListBoxTag();
    registerComboBoxTag();
}
