/*
 * Looks the toast's boxes up afresh on each call and holds no state, so an answer reflects the
 * widgets at that moment. The text and icon queries both start from the box found visible first.
 */
#include "support/toast.h"

#include "toolkit/element.h"
#include "toolkit/names.h"

#include <QWidget>

namespace driver {

QWidget *toastRoot()
{
    return elementByName(QStringLiteral("@layerTips:main"));
}

QWidget *shownToastBox()
{
    QWidget *root = toastRoot();
    if (!root)
        return nullptr;
    for (int id : {1, 2})
        if (QWidget *box = childById(root, id); box && box->isVisible())
            return box;
    return nullptr;
}

QString toastText()
{
    QWidget *box = shownToastBox();
    return box ? elementText(childById(box, 2)) : QString();
}

bool toastHasIcon()
{
    QWidget *box = shownToastBox();
    return box && box == childById(toastRoot(), 1);
}

} // namespace driver
