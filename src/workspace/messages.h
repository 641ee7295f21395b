// Messages that handlers of several subsystems give: the notice's wait and
// the refusal of a catalogue that can take no more records. The two
// standard refusals and the notice window are the workspace's own
// (workspace/workspace.h).
#pragma once

// Notices stay up this long.
inline constexpr unsigned NoticeMs = 1000;

// Shows what is on the screen now, then waits: a notice window must be seen
// before the program sleeps.
void WaitWithNotice(unsigned ms);

// "Nicht mehr Datensätze erlaubt !" in an error box.
void ReportNoMoreRecords();
