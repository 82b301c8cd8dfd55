// The type text shown beside each queued path in the list view's "Format" column.
#pragma once

#include <QString>

// "FLAC" when the path's last four characters, upper-cased, are FLAC; otherwise its last three
// characters upper-cased (the whole path when it is shorter): ".rm" gives ".RM", ".mpeg" "PEG".
QString TypeText(const QString& path);
