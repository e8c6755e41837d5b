// Every text Dinpress prints, in one place. All of it goes to standard output.
#pragma once

namespace dinpress::messages {

// Texts without % are printed with fputs; the rest are printf formats whose conversions must match
// the arguments where they are used.
inline constexpr char kBanner[] =
    "Dinpress v3.41C\n\n"
    "   Restaurant database creation utility\n"
    "   accompanying Dinora for the 3Com PalmPilot.\n\n";
inline constexpr char kUsage[] = "   Usage: Dinpress <input text file> <output database name>\n";
inline constexpr char kSourcePrompt[] = "Enter Name of Source text file (e.g. City.TXT)-> ";
inline constexpr char kNamePrompt[] = "\nEnter Database name appearing on Pilot (e.g. Chicago) -> ";
inline constexpr char kCantRead[] = "Can't read file %s\n";
inline constexpr char kCantWrite[] = "Can't write file %s\n";
// %ld takes the count as a long and %d the limit cast to int.
inline constexpr char kTooManyRecords[] =
    "Can't write file %s: the list gives %ld records, a database holds at most %d.\n";
// %d is the number of the entry's type line, not of its name line.
inline constexpr char kNoCategory[] = "Error on line %d: Entry %s has no valid type keywords.\n";
inline constexpr char kRecordsWritten[] = "   %d Records written.\n";
// %ld takes writer.size() cast to long.
inline constexpr char kDatabaseSize[] = "   Database size %ld bytes.\n";
inline constexpr char kClosing[] = "Done.  Choose 'Quit' from the 'File' menu to exit.\n";

}  // namespace dinpress::messages
