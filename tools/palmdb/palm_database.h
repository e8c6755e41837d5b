// The Palm database container shared by the database tools: a 78-byte header, one 8-byte
// list entry per record, two gap bytes and the records' data; all numbers big-endian.
#pragma once

#include "tools/palmdb/database_header.h"
#include "tools/palmdb/database_reader.h"
#include "tools/palmdb/database_writer.h"
