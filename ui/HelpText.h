#pragma once

#include <QStringList>

namespace cofferly {

// Where newer versions of the program are published.
inline constexpr char PublisherSite[] = "https://cofferly.example/";

// The help window's text: 40 lines, sections separated by empty lines.
QStringList HelpLines();

} // namespace cofferly
