#pragma once
// The home dashboard (route "back"/"home", "home.xml"): the agent's figures and quick
// links, and the renewal form ("homeRenew.xml") that tops up the balance with a
// recharge card.
#include <QString>
#include <QWidget>

void loadHomePage();
void unloadHomePage();
QWidget *homePage(); // the open page, else nullptr

// Fetches the figures again (guarded: nothing is sent while another request runs).
void requestHomeInfo();

void openRenewal();
void closeRenewal();
QWidget *renewalForm(); // the open form, else nullptr

// The balance as the dashboard shows it: two decimals, no thousands separator.
QString balanceText(double balance);
