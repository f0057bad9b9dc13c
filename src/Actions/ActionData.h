// Compiled-in motion tables. Each table is an array of text rows ended by an empty row, in one
// of three formats: key-frame text, command rows (one cycle's effectors each), leg velocities
// (six speeds of one leg per row).
#ifndef QORV_ACTIONS_ACTIONDATA_H
#define QORV_ACTIONS_ACTIONDATA_H

#include <cstddef>
#include <string>
#include <vector>

namespace ActionData
{
// The rows of a table up to its terminating empty row; an empty table gives no rows.
std::vector<std::string> rowsOf(const char* const* table);
// The rows of a table that must hold exactly `expected` rows. A table of another size is
// reported on standard output and gives no rows, so a motion never runs past its data.
std::vector<std::string> checkedRowsOf(const char* name, const char* const* table, std::size_t expected);

// Key-frame tables.
extern const char* const DataGetUpFront[];
extern const char* const DataGetUpFront1[];
extern const char* const DataGetUpFront2[];
extern const char* const DataGetUpFront3[];
extern const char* const DataGetUpFront4[];
extern const char* const DataDiveBack[];
extern const char* const DataDiveFront[];
extern const char* const DataDiveHandL[];
extern const char* const DataDiveHandR[];
extern const char* const DataDiveLegL[];
extern const char* const DataDiveLegR[];
extern const char* const DataWait[];

// Command-row tables.
extern const char* const DataGetUpBack[];
extern const char* const DataGetUpBack2[];
extern const char* const DataGetUpBack3[];
extern const char* const DataKickR[];
extern const char* const DataKickL[];
extern const char* const DataQuickKickL[];
extern const char* const DataQuickKickR[];
extern const char* const DataStrongKickLType0[];
extern const char* const DataStrongKickRType0[];
extern const char* const DataStrongKickLType2[];
extern const char* const DataStrongKickRType2[];
extern const char* const DataStrongKickLType4[];
extern const char* const DataStrongKickRType4[];

// Leg-velocity tables.
extern const char* const DataKickRMove1[];
extern const char* const DataKickRMove2[];
extern const char* const DataKickRMove3[];
extern const char* const DataKickRHold1[];
extern const char* const DataKickRHold2[];
extern const char* const DataKickRHold3[];
extern const char* const DataKickLeft45hold[];
extern const char* const DataKickLeft45move[];
extern const char* const DataKickLeft45moveType1[];
extern const char* const DataKickLeft45moveType2[];
extern const char* const DataKickLeft45moveType3[];
extern const char* const DataKickLeft90hold[];
extern const char* const DataKickLeft90move[];
extern const char* const DataKickRight45hold[];
extern const char* const DataKickRight45move[];
extern const char* const DataKickRight45moveType1[];
extern const char* const DataKickRight45moveType2[];
extern const char* const DataKickRight45moveType3[];
extern const char* const DataKickRight90hold[];
extern const char* const DataKickRight90move[];
}

#endif
