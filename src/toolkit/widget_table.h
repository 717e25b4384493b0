#pragma once
// Values kept per widget beside it rather than as its properties (a property is found only
// after a search through every class's properties, and some are read for every element at
// every layout), each forgotten when its widget is destroyed. A table lives as long as the
// program: make it with new and keep it.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QWidget>

template <typename T> class WidgetTable
{
  public:
    bool isEmpty() const { return values_.isEmpty(); }
    bool contains(const QWidget *widget) const { return values_.contains(widget); }
    T value(const QWidget *widget, const T &fallback = T()) const
    {
        return values_.value(widget, fallback);
    }
    // The value to change in place, made with T() when there is none.
    T &operator[](QWidget *widget)
    {
        watch(widget);
        return values_[widget];
    }
    void insert(QWidget *widget, const T &value)
    {
        watch(widget);
        values_.insert(widget, value);
    }
    T take(const QWidget *widget) { return values_.take(widget); }

  private:
    void watch(QWidget *widget)
    {
        if (watched_.contains(widget))
            return;
        watched_.insert(widget);
        QObject::connect(widget, &QObject::destroyed, [this, widget] {
            values_.remove(widget);
            watched_.remove(widget);
        });
    }

    QHash<const QWidget *, T> values_;
    QSet<const QWidget *> watched_;
};
