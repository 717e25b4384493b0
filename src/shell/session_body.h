#pragma once
// The start of every request body that acts for the logged-in agent: "user" and the token
// (under the token key of the settings), in that order; the page's keys follow.
#include "json/json_document.h"

JsonDocument newSessionBody();
