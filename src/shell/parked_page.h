#pragma once
// A page's next opening, built ahead: after the page is left, a fresh instance of its layout is
// made in its parent's host when the program idles, wired up to the page's own set-up and
// parked there (toolkit/parking.h: hidden, names withdrawn, polished, laid out). The next
// opening takes it instead of building; an opening that comes first builds as before. The
// flows own one each (ListPage, ViewPage); what the page held is freed as ever when it closes.
#include "toolkit/element.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class ParkedPage
{
  public:
    struct Build
    {
        QString parent;                       // route parent whose host holds the page
        QString layout;                       // file in the views folder
        std::function<bool()> open;           // true while the page is open: nothing is built
        std::function<void(QWidget *)> wire;  // makes the new instance ready; finds by name
        std::function<void(QWidget *)> ready; // after parking (polished and laid out); optional
    };

    ParkedPage() = default;
    ParkedPage(const ParkedPage &) = delete;
    ParkedPage &operator=(const ParkedPage &) = delete;
    ~ParkedPage();

    // Queues the building for an idle moment (after the page was left).
    void buildWhenIdle(Build build);
    // The waiting instance for an opening in the parent's host: names registered again, on top
    // of its siblings, shown. nullptr when none waits (or it was made for another host or views
    // folder: then it goes).
    QWidget *take(const QString &parent);
    // The instance waiting, else nullptr.
    QWidget *waiting() const;

  private:
    void build(const Build &build);

    std::unique_ptr<Build> next_; // the building queued, if any
    Element parked_;
    QString from_;     // the views folder it was built from
    QObject lifetime_; // idle work for this page ends with it
};
