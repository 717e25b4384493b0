#pragma once
// The dialogs about one end user, opened from a row's more-actions popup: its data text, its
// bound device, a new password, its registration and login details and its operation log. The
// single codes open the same layouts with their own actions and keys; which one a dialog serves
// is its holder.
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "json/json_document.h"

class FormLayer;
struct FormField;
class ListPage;

enum class Holder { User, Code };

// A holder's id as an edit form keeps it: under its name in the info request ("userId",
// "cdkeyId"), sent under its key in the change requests ("data.userid", "data.cdkeyid").
FormField holderKeptId(Holder holder);
// The info request about one holder: "appId", its id and "type" (0 the edit form's fields, 1 its
// data, 2 its details, 3 its device), its reply to filled as FormLayer::requestInfo gives it.
void requestHolderInfo(FormLayer &form, Holder holder, qint64 app, qint64 id, int type,
                       std::function<void(const JsonDocument &reply)> filled);

// Users only: "type" 1 in the parameters changes the security password.
void openUserPassword(const JsonDocument &parameters);

// The row commands of a user's or a code's list: "编辑" opens edit on the row ("appId", "userId",
// "name"); "更多" the holder's menu, in its fixed order: its data and device (each with its
// power), then the passwords (a user's), its details and log, and its removal (with the power
// "userDel"), remove run with the row's button. Each dialog opens with the row's parameter
// document ("appId" and "userId" or "cdkeyId", "name"), replacing an open dialog of its layout.
QList<RowCommand> holderRowCommands(Holder holder, FormLayer &(*edit)(),
                                    const QList<RowMenuItem> &passwords, const RowsAction &remove);

// The dialogs, for tests.
FormLayer &holderDataDialog(Holder holder);
FormLayer &holderDeviceDialog(Holder holder);
FormLayer &holderDetailsDialog(Holder holder);
FormLayer &userPasswordDialog();
ListPage &holderLogDialog(Holder holder);
