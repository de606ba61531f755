/*
 * Builds the records page as one HTML string from the two maps of a LocalRecords. Scores and
 * achievements each become a table, or a short sentence when there are none. Achievement ids are
 * turned into readable names by achievementTitle, which searches the game's own level tables.
 * Board names, titles, the style sheet address and the file path go through escapeHtml before they
 * enter the markup.
 */
#include "launcher/RecordsPage.h"

#include "game/data/WorldTables.h"

namespace {

// Game types whose level sets earn achievements, in the order the page lists them.
constexpr GameType kAchievementGameTypes[] = {GameType::Loops,     GameType::ColorLoops,   GameType::PipeConnect,
                                              GameType::Slide,     GameType::ColorConnect, GameType::NumberMaze,
                                              GameType::CrossPath, GameType::OneLine};

// Works in one pass over the input, so the "&" of an entity it has just written is not escaped
// again: "<&" becomes "&lt;&amp;". Single quotes are left as they are, so attribute values have to
// stand in double quotes.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string achievementTitle(int id) {
  // Runs the game's mapping backwards: it tries each listed type with each difficulty until
  // achievementTargetFor gives the wanted id.
  for (GameType type : kAchievementGameTypes) {
    for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
      AchievementTarget target{};
      if (!achievementTargetFor(type, difficulty, target) || target.achievementId != id) continue;
      // The world indexes modeNames below, so a target outside the table is passed over and the id
      // can still end with the plain numbered name.
      if (target.world < 0 || target.world >= kWorldCount) continue;
      return std::string(modeNames[static_cast<std::size_t>(target.world)]) + ", " + difficultyName(difficulty);
    }
  }
  return "Achievement " + std::to_string(id);
}

std::string recordsPageHtml(const LocalRecords& records, const std::string& stylesheetUrl) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Tubelinker: your records</title>\n";
  if (!stylesheetUrl.empty()) page += "<link rel=\"stylesheet\" href=\"" + escapeHtml(stylesheetUrl) + "\">\n";
  page += "</head>\n<body>\n<main>\n<h1>Your records</h1>\n";

  page += "<h2>Scores</h2>\n";
  if (records.scores().empty()) {
    page += "<p>No scores yet: finish a level to earn your first player level.</p>\n";
  } else {
    page += "<table>\n<tr><th>Board</th><th>Best</th></tr>\n";
    for (const auto& [board, score] : records.scores()) {
      // This one board gets a label for players; others appear under their stored name.
      const std::string name = board == "player-level" ? "Player level" : board;
      page += "<tr><td>" + escapeHtml(name) + "</td><td>" + std::to_string(score) + "</td></tr>\n";
    }
    page += "</table>\n";
  }

  page += "<h2>Achievements</h2>\n<p>Each level set counts when all of its levels are done.</p>\n";
  if (records.achievements().empty()) {
    page += "<p>None yet.</p>\n";
  } else {
    page += "<table>\n<tr><th>Level set</th><th>Done</th></tr>\n";
    // Rows follow ascending id, which is the order of the map.
    for (const auto& [id, percent] : records.achievements()) {
      // The percentage goes into the bar's value and the text beside it. The star from 100 percent
      // on is an entity written by hand, so it must stay outside escapeHtml.
      page += "<tr><td>" + escapeHtml(achievementTitle(id)) + "</td><td><progress max=\"100\" value=\"" +
              std::to_string(percent) + "\"></progress> " + std::to_string(percent) + " %" +
              (percent >= 100 ? " &#9733;" : "") + "</td></tr>\n";
    }
    page += "</table>\n";
  }
  page += "<p class=\"small\">Kept on this computer in " + escapeHtml(records.filePath()) +
          "; nothing is sent anywhere.</p>\n</main>\n</body>\n</html>\n";
  return page;
}
