#pragma once
// Random texts drawn from character sets: 1 digits, 2 lower-case letters, 4 upper-case
// letters, 8 the ASCII punctuation from space to "~" (0 counts as 1). The pool is the chosen
// sets in that order; each character is drawn uniformly from it.
#include <QString>

QString randomText(int count, int sets);
