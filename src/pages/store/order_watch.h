#pragma once
// New shop orders while the agent is logged in: page 1 of the order list (its own first request,
// every filter "all") is asked for in the background every settings().orderPollSeconds (0: never).
// Orders newer than the newest one seen put a count badge on the menu entry "订单列表" and, where
// the desktop has a notification area, one notification. Opening the order page clears the
// badge. A failure is silent; the next round tries again.
#include <QString>

class QWidget;

// Starts watching for the open back-office frame (its first look only notes the newest order);
// the watch ends with the frame.
void watchNewOrders(QWidget *frame);
// The order page has been opened: the badge goes.
void newOrdersSeen();
// The badge's figure; 0 while none is shown.
int newOrderCount();
