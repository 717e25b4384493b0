#include "ui/count_badge.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {

const char *const kBadgeName = "countBadgeName";

QLabel *badgeOf(QWidget *element)
{
    return element->findChild<QLabel *>(element->property(kBadgeName).toString(),
                                        Qt::FindDirectChildrenOnly);
}

void place(QWidget *element)
{
    QLabel *badge = badgeOf(element);
    if (!badge)
        return;
    badge->adjustSize();
    const QSize size(std::max(badge->width(), badge->height()), badge->height());
    badge->resize(size);
    badge->move(element->width() - size.width() - 12, (element->height() - size.height()) / 2);
}

// Keeps the badge at its place while the element changes size.
class BadgeFollower : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void showCountBadge(QWidget *element, const QString &name, int count, const QString &said)
{
    if (!element)
        return;
    auto *badge = element->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
    if (count <= 0) {
        delete badge;
        element->setAccessibleDescription(QString());
        return;
    }
    if (!badge) {
        badge = new QLabel(element);
        badge->setObjectName(name);
        badge->setProperty("styleClass", QStringLiteral("menuBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        element->setProperty(kBadgeName, name);
        element->installEventFilter(new BadgeFollower(badge));
    }
    badge->setText(count > 99 ? QStringLiteral("99+") : QString::number(count));
    badge->setAccessibleName(said);
    element->setAccessibleDescription(said);
    place(element);
    badge->show();
}
