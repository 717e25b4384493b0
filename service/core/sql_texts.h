#pragma once
// The SQL files of service/sql, compiled into the program.

namespace service::sql {
extern const char *const kSchema; // tables of the business data
extern const char *const kDemo;   // demo content for every page
} // namespace service::sql
