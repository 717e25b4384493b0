#include "json/json_document.h"
#include <gtest/gtest.h>
