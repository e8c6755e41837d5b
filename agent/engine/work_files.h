// The `work` folder and the files in it through which the agent and the programs it starts
// meet, named once for the engine and its front ends. The paths are taken from the base
// folder; the programs, started in `work`, know the files by their plain names.
#pragma once

namespace work_files {

// The folder itself: every plug-in's and tool's current folder.
inline constexpr const char* kFolder = "work";
// The task's CONFIG block, written for the plug-in before a run.
inline constexpr const char* kParams = "work/params.in";
// The plug-in's command script, written on every pass.
inline constexpr const char* kStatus = "work/status.out";
// The plug-in's name ("-n"), about text ("-a") or default form ("-p").
inline constexpr const char* kData = "work/data.out";
// Deleted before a plug-in is asked for its form and before a task's properties open.
inline constexpr const char* kEdit = "work/edit.out";
// The folder UNZIP unpacks into, as the unzip tool is told it from inside `work`, and from
// the base folder.
inline constexpr const char* kUnzipFolderName = "ziptmp";
inline constexpr const char* kUnzipFolder = "work/ziptmp";
// The standard output and error of every program started, each program's part headed by
// its command line; a task run starts it afresh.
inline constexpr const char* kProgramsLog = "work/programs.log";
// What every run removes first: the files of the last run and the unpacked files.
inline constexpr const char* kRunFiles = "work\\*.tmp";
inline constexpr const char* kUnzipFiles = "work\\ziptmp\\*";

}  // namespace work_files
