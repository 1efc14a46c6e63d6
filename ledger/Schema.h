// The ledger's tables, versioned by PRAGMA user_version: 0 is a new file, 1 the first ledger
// (no games, money in lira as reals, columns as text), 2 today's.
#pragma once

#include "ledger/Sqlite.h"

namespace ledger {

// The first ledger's tables, for the tests of the migration.
extern const char* const kSchemaV1;

// Brings the schema from `version` to today's, inside the caller's transaction.
void migrate(sql::Db& db, int version);

} // namespace ledger
