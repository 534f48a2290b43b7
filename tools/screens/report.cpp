/*
 * Saves each frame to disk at once but holds captions and transcript lines in memory until
 * finish() writes the page. seen_ marks how far earlier shots have read the transcript, so each
 * shot takes just the entries past it. The folder has to exist before the first shot, since
 * nothing here creates it.
 */
#include "tools/screens/report.h"

#include <cstdio>
#include <fstream>

#include "sim/png_writer.h"
#include "tools/html_text.h"

namespace kethra::tools {

// Transcript texts are GBK inside; the page is written in GBK and says so.
Report::Report(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool Report::shot(sim::Game& game, std::int64_t now_ms, const std::string& caption) {
  char name[32];
  std::snprintf(name, sizeof name, "%03zu.png", shots_.size() + 1);
  auto frame = game.frame(now_ms);
  std::string error;
  // On failure shots_ and seen_ stay as they were: the next shot reuses this number and also picks
  // up the pending transcript lines.
  if (!sim::write_png(folder_ / name, frame, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  auto entries = game.transcript();
  std::string lines;
  // With seen_ at 4 and 7 entries, this shot takes entries 4 to 6 and leaves seen_ at 7.
  for (; seen_ < entries.size(); ++seen_) {
    lines += sim::format_entry(entries[seen_]) + "\n";
    if (entries[seen_].warning) ++warnings_;
  }
  shots_.push_back({name, caption, lines});
  return true;
}

bool Report::finish(const sim::Game& game, std::string* error) {
  std::ofstream html(folder_ / "index.html", std::ios::binary);
  if (!html) {
    if (error) *error = "cannot write " + (folder_ / "index.html").string();
    return false;
  }
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"gbk\"><title>GAME tour</title>\n"
          "<style>body{font-family:sans-serif;background:#222;color:#ddd}"
          "section{display:flex;gap:16px;margin:12px 0;border-top:1px solid #555;padding-top:8px}"
          "img{width:517px;height:396px;image-rendering:pixelated}"
          "pre{font-size:12px;white-space:pre-wrap;max-height:396px;overflow:auto}"
          ".warn{color:#f66}</style></head><body>\n<h1>GAME: screen tour</h1>\n";
  for (const auto& s : shots_) {
    html << "<section><a href=\"" << s.file << "\"><img src=\"" << s.file << "\" alt=\"" << s.file
         << "\"></a><div><h3>" << s.file << " " << escape_html(s.caption) << "</h3><pre>"
         << escape_html(s.lines) << "</pre></div></section>\n";
  }
  html << "</body></html>\n";
  std::ofstream text(folder_ / "transcript.txt", std::ios::binary);
  text << game.transcript_text();
  // A stream that failed to open stays failed, so this also catches a transcript.txt that could
  // not be opened.
  if (!html || !text) {
    if (error) *error = "writing the index failed";
    return false;
  }
  return true;
}

}  // namespace kethra::tools
