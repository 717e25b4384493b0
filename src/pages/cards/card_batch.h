#pragma once
// The batch card query ("card/cardSlistBatch"): up to 500 card keys of one software, one a
// line, checked for their format, then reported by state.
class ViewPage;

ViewPage &cardBatchPage();
