#include "soak_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace soak {

namespace {

constexpr double kRssSettleMinutes = 10;
constexpr double kRssGrowthMbPerHour = 5;
constexpr double kStopLimitSeconds = 5;
// A minute owes frames when the camera was open and present for at least this long in it.
constexpr double kMinuteOwesFramesAfter = 5;

std::string Seconds(double s) {
  if (s < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// The spans in which the camera was present and open: from each open to the next loss.
std::vector<std::pair<double, double>> OpenSpans(const RunFacts& f) {
  std::vector<std::pair<double, double>> spans;
  for (double open : f.opens) {
    double end = f.endedAt;
    for (const Outage& o : f.outages)
      if (o.lost >= open) {
        end = std::min(end, o.lost);
        break;
      }
    if (end > open) spans.emplace_back(open, end);
  }
  return spans;
}

double Overlap(const std::vector<std::pair<double, double>>& spans, double from, double to) {
  double total = 0;
  for (const auto& [a, b] : spans) total += std::max(0.0, std::min(b, to) - std::max(a, from));
  return total;
}

// Least-squares slope of RSS (kB) over minutes, for the minutes after the settling time.
std::optional<double> RssSlopeMbPerHour(const std::vector<MinuteRow>& rows) {
  std::vector<std::pair<double, double>> points;
  for (const MinuteRow& r : rows)
    if (r.minute > kRssSettleMinutes && r.figures.rssKb >= 0) points.emplace_back(r.minute, r.figures.rssKb);
  if (points.size() < 2) return std::nullopt;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [x, y] : points) sx += x, sy += y, sxx += x * x, sxy += x * y;
  const double n = static_cast<double>(points.size());
  const double kbPerMinute = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return kbPerMinute * 60 / 1024;
}

}  // namespace

double ReconnectLimit(Link link) { return link == Link::Usb ? 10 : 15; }

Verdict Judge(const RunFacts& f) {
  Verdict v;
  auto fail = [&](std::string text) { v.failures.push_back(std::move(text)); };
  char line[256];

  if (f.framesCounted) {
    const auto spans = OpenSpans(f);
    for (const MinuteRow& r : f.rows) {
      const double open = Overlap(spans, (r.minute - 1) * 60.0, r.minute * 60.0);
      if (r.frames == 0 && open >= kMinuteOwesFramesAfter) {
        std::snprintf(line, sizeof line, "minute %d: no frame in %.0f s with the camera present", r.minute, open);
        fail(line);
      }
    }
  } else {
    v.notes.push_back("frames: live view is not shown in this mode; the camera's served frames are listed only");
  }

  // Every image served whole saved exactly once, byte for byte; nothing saved the camera never served.
  std::map<std::string, int> savedByDigest;
  for (const SavedFile& s : f.saved) ++savedByDigest[s.sha256];
  for (const sim::ServedImage& image : f.served) {
    const int n = savedByDigest.count(image.sha256) ? savedByDigest[image.sha256] : 0;
    if (n != 1) {
      std::snprintf(line, sizeof line, "image %s (%llu bytes) served, saved %d times", image.filename.c_str(),
                    static_cast<unsigned long long>(image.size), n);
      fail(line);
    }
  }
  for (const SavedFile& s : f.saved)
    if (std::none_of(f.served.begin(), f.served.end(), [&](const sim::ServedImage& i) { return i.sha256 == s.sha256; }))
      fail("saved file " + s.path + " matches no image the camera served");
  // Every picture the camera took reached the application: only one taken in the last capture
  // period may still have been on its way when the run was asked to end, and one a capture that the
  // camera's going away cut short may have taken (it stays on the card, unannounced).
  const long served = static_cast<long>(f.served.size());
  const bool lastUnderWay =
      f.lastAskedAt >= 0 && f.endedAt - f.lastAskedAt < static_cast<double>(f.options.captureEvery.count());
  if (f.camerasCaptures - served > (lastUnderWay ? 1 : 0) + f.cutByLoss) {
    std::snprintf(line, sizeof line, "the camera took %ld pictures and served %ld: %ld never reached the application",
                  f.camerasCaptures, served, f.camerasCaptures - served);
    fail(line);
  }

  const double limit = ReconnectLimit(f.options.link) * f.options.boundsFactor;
  for (size_t i = 0; i < f.outages.size(); ++i) {
    const Outage& o = f.outages[i];
    if (o.back < 0) continue;  // still away when the run ended
    // A return that the next loss or the run's end cut short is judged only once its bound passed.
    const double cutAt = i + 1 < f.outages.size() && f.outages[i + 1].lost >= 0 ? f.outages[i + 1].lost : f.endedAt;
    const bool judged = cutAt - o.back >= limit;
    const double toOpen = o.opened >= 0 ? o.opened - o.back : -1;
    const double toFrame = o.frame >= 0 ? o.frame - o.back : -1;
    if (judged && (toOpen < 0 || toOpen > limit)) {
      std::snprintf(line, sizeof line, "return %zu: open after %s s (bound %.0f s)", i + 1, Seconds(toOpen).c_str(), limit);
      fail(line);
    }
    if (judged && f.framesCounted && (toFrame < 0 || toFrame > limit)) {
      std::snprintf(line, sizeof line, "return %zu: first frame after %s s (bound %.0f s)", i + 1, Seconds(toFrame).c_str(),
                    limit);
      fail(line);
    }
  }

  if (const auto slope = RssSlopeMbPerHour(f.rows)) {
    if (*slope >= kRssGrowthMbPerHour) {
      std::snprintf(line, sizeof line, "RSS grows %.2f MB an hour after minute %.0f (bound %.0f)", *slope,
                    kRssSettleMinutes, kRssGrowthMbPerHour);
      fail(line);
    }
  } else {
    v.notes.push_back("RSS growth: judged only on runs longer than 11 minutes");
  }

  // Descriptors and threads back at their level: each settled level before a later loss, and at the
  // end, against the level before the first loss.
  if (!f.outages.empty()) {
    const ProcessFigures base = f.outages.front().before;
    // The short form's few samples catch the link's sockets and the camera's lock file mid-change
    // now and then; it allows one of each over the level, where a leak on every return still shows.
    const int slack = f.options.boundsFactor > 1 ? 1 : 0;
    auto check = [&](const ProcessFigures& p, const std::string& when) {
      if (p.fds > base.fds + slack || p.threads > base.threads + slack) {
        std::snprintf(line, sizeof line, "%s: %d descriptors, %d threads (before the first loss: %d, %d)", when.c_str(),
                      p.fds, p.threads, base.fds, base.threads);
        fail(line);
      }
    };
    for (size_t i = 1; i < f.outages.size(); ++i) check(f.outages[i].before, "before loss " + std::to_string(i + 1));
    check(f.settledAtEnd, "at the end");
  }

  const double stopLimit = kStopLimitSeconds * f.options.boundsFactor;
  if (f.stopSeconds < 0 || f.stopSeconds > stopLimit) {
    std::snprintf(line, sizeof line, "the run took %s s to end (bound %.0f s)", Seconds(f.stopSeconds).c_str(),
                  stopLimit);
    fail(line);
  }
  return v;
}

bool WriteCsvHeader(const std::string& path) {
  std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "w"), &std::fclose);
  if (!f) return false;
  std::fputs("minute,frames,captures_asked,captures_saved,captures_failed,reconnect_open_s,reconnect_frame_s,rss_kb,"
             "fds,threads,captures_refused_away\n",
             f.get());
  return std::fflush(f.get()) == 0;
}

bool AppendCsvRow(const std::string& path, const MinuteRow& r) {
  std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "a"), &std::fclose);
  if (!f) return false;
  auto opt = [](double s) { return s < 0 ? std::string() : Seconds(s); };
  std::fprintf(f.get(), "%d,%ld,%ld,%ld,%ld,%s,%s,%lld,%d,%d,%ld\n", r.minute, r.frames, r.asked, r.saved, r.failed,
               opt(r.reconnectOpen).c_str(), opt(r.reconnectFrame).c_str(), static_cast<long long>(r.figures.rssKb),
               r.figures.fds, r.figures.threads, r.refusedAway);
  return std::fflush(f.get()) == 0;
}

void PrintSummary(const RunFacts& f, const Verdict& v) {
  long frames = 0, asked = 0, saved = 0, failed = 0, refused = 0;
  int64_t rssMin = -1, rssMax = -1;
  for (const MinuteRow& r : f.rows) {
    frames += r.frames, asked += r.asked, saved += r.saved, failed += r.failed, refused += r.refusedAway;
    if (r.figures.rssKb >= 0) {
      rssMin = rssMin < 0 ? r.figures.rssKb : std::min(rssMin, r.figures.rssKb);
      rssMax = std::max(rssMax, r.figures.rssKb);
    }
  }
  double worstOpen = -1, worstFrame = -1;
  int returns = 0;
  for (const Outage& o : f.outages) {
    if (o.back < 0) continue;
    ++returns;
    if (o.opened >= 0) worstOpen = std::max(worstOpen, o.opened - o.back);
    if (o.frame >= 0) worstFrame = std::max(worstFrame, o.frame - o.back);
  }
  const auto slope = RssSlopeMbPerHour(f.rows);
  const ProcessFigures first = f.outages.empty() ? ProcessFigures{} : f.outages.front().before;
  std::printf("\nsoak summary: link %s, mode %s, %zu minutes, camera away every %llds for %llds, a release every %llds\n",
              LinkName(f.options.link), ModeName(f.options.mode), f.rows.size(),
              static_cast<long long>(f.options.outageEvery.count()), static_cast<long long>(f.options.outageFor.count()),
              static_cast<long long>(f.options.captureEvery.count()));
  std::printf("  %-38s %s\n", "figure", "value");
  std::printf("  %-38s %ld (%.1f a minute)\n", f.framesCounted ? "frames shown" : "frames served by the camera", frames,
              f.rows.empty() ? 0.0 : static_cast<double>(frames) / static_cast<double>(f.rows.size()));
  std::printf("  %-38s %ld asked, %ld failed with the camera there, %ld refused while it was away, %ld saved (camera ran %ld)\n",
              "captures", asked, failed, refused, saved, f.camerasCaptures);
  std::printf("  %-38s %zu served, %zu saved files\n", "images", f.served.size(), f.saved.size());
  std::printf("  %-38s %d; worst %s s to open, %s s to the first frame\n", "returns of the camera", returns,
              Seconds(worstOpen).c_str(), Seconds(worstFrame).c_str());
  std::printf("  %-38s %.1f .. %.1f MB; growth after minute 10: %s\n", "RSS", rssMin / 1024.0, rssMax / 1024.0,
              slope ? (Seconds(*slope) + " MB/h").c_str() : "-");
  std::printf("  %-38s before the first loss %d / %d, at the end %d / %d\n", "descriptors / threads", first.fds,
              first.threads, f.settledAtEnd.fds, f.settledAtEnd.threads);
  std::printf("  %-38s %s s\n", "time to end when asked", Seconds(f.stopSeconds).c_str());
  for (const std::string& n : v.notes) std::printf("  note: %s\n", n.c_str());
  for (const std::string& e : v.failures) std::printf("  FAIL: %s\n", e.c_str());
  std::printf("soak %s\n", v.passed() ? "PASSED" : "FAILED");
  std::fflush(stdout);
}

}  // namespace soak
