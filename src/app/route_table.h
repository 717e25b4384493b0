#pragma once
// The 27 routes of the program, in menu order.
#include "shell/routes.h"

QList<Route> programRoutes();
