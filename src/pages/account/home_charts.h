#pragma once
// The home page's charts, below its figures: "余额走势" (the balance at the end of each of the
// last 30 days), "每日消费" (spending and income per day) from the transaction log, and "软件销量"
// (card keys bought per software) from the purchase records, in "homeCharts.xml" under
// "@homeDev:charts". They are read in the background once the figures are painted, at most 20
// pages of 50 rows each (a note says when that cut them off); a later opening of the page drops
// what an earlier one still reads.
class ViewPage;

void drawHomeCharts(ViewPage &page);
