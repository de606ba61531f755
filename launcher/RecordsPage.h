#pragma once
// The desktop's leaderboards screen: a page, written into the data folder next to the records, that lists the
// player's best scores and how far each achievement has come, by the names the menus use.
#include <string>

#include "launcher/LocalRecords.h"

// The name of achievement `id` ("Loops, Beginner"), or "Achievement <id>" for an id the game does not report.
std::string achievementTitle(int id);

// The whole page (UTF-8 HTML). `stylesheetUrl` is the shipped pages' style sheet; empty for none.
std::string recordsPageHtml(const LocalRecords& records, const std::string& stylesheetUrl);
