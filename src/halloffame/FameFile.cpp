// Reading "Champions.Rhm" without losing a place, and changing it by a locked read-modify-write.
#include <iterator>
#include <vector>

#include "AtomicFile.h"
#include "HallOfFame.h"
#include "Windows1252.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

// 120 lines of the longest length kept, with their line ends: a file that
// holds its places within this is read whole, and a huge one costs no more.
constexpr std::size_t kMaxFileBytes = kFameFileLines * (kMaxFameText + 2);

// Splits bytes into lines at CR LF, LF or CR.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    // The next line without its end; empty once the bytes are used up.
    std::string_view Next() {
        const std::size_t end = rest_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            const std::string_view line = rest_;
            rest_ = {};
            return line;
        }
        const std::string_view line = rest_.substr(0, end);
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
        ++ends_;
        return line;
    }
    // How many line ends have been passed.
    int Ends() const { return ends_; }

  private:
    std::string_view rest_;
    int ends_ = 0;
};

// A line as a table text: each byte one Windows-1252 character, so the cut
// at kMaxFameText bytes is the cut at as many characters.
std::string TextOf(std::string_view line) {
    return CleanFameText(Windows1252ToUtf8(line.substr(0, kMaxFameText)));
}

// Moves kept places (a time not of the clock's form) after the last ranked
// one, in the order they came in; ranked and empty places keep their order.
void OrderList(HallOfFame& fame, int d) {
    struct Place {
        std::string name, date, time;
    };
    std::vector<Place> others, kept;
    int lastRanked = -1;
    for (int place = 1; place <= kFamePlaces; ++place) {
        const bool ranked = IsRankedFameTime(fame.fameTime[d][place]);
        const bool isKept = !ranked && !IsEmptyPlace(fame, d, place);
        Place moved{std::move(fame.fameName[d][place]), std::move(fame.fameDate[d][place]),
                    std::move(fame.fameTime[d][place])};
        if (isKept) {
            kept.push_back(std::move(moved));
            continue;
        }
        if (ranked) lastRanked = static_cast<int>(others.size());
        others.push_back(std::move(moved));
    }
    others.insert(others.begin() + (lastRanked + 1), std::make_move_iterator(kept.begin()),
                  std::make_move_iterator(kept.end()));
    for (int place = 1; place <= kFamePlaces; ++place) {
        Place& from = others[static_cast<std::size_t>(place - 1)];
        fame.fameName[d][place] = std::move(from.name);
        fame.fameDate[d][place] = std::move(from.date);
        fame.fameTime[d][place] = std::move(from.time);
    }
}

void AppendLine(std::string& bytes, std::string_view text) {
    bytes += Utf8ToWindows1252(CleanFameText(text));
    bytes += "\r\n";
}

// The file is read whole, or so far that all 120 lines are in: a longer
// rest holds no place. A file whose lines run on beyond what is read would
// lose places, so it is not replaced.
std::error_code CheckWholeLists(const FileContent& content, HallOfFame& fromFile) {
    const bool allLines = ParseHallOfFame(fromFile, content.bytes);
    if (!content.complete && !allLines) return make_error_code(FileError::TooLarge);
    return {};
}

void Replay(HallOfFame& fame) {
    for (const FameChange& change : fame.unsaved) ApplyFameChange(fame, change);
}

} // namespace

bool ParseHallOfFame(HallOfFame& fame, std::string_view bytes) {
    ResetHallOfFame(fame);
    LineReader reader(bytes);
    for (int d = 0; d < kFameDifficulties; ++d) {
        for (int place = 1; place <= kFamePlaces; ++place) {
            std::string name = TextOf(reader.Next());
            std::string date = TextOf(reader.Next());
            std::string time = TextOf(reader.Next());
            // Nothing in it at all (as in the missing lines of a short file):
            // an empty place. Anything else is kept exactly as it reads.
            if (name.empty() && date.empty() && time.empty()) continue;
            fame.fameName[d][place] = std::move(name);
            fame.fameDate[d][place] = std::move(date);
            fame.fameTime[d][place] = std::move(time);
        }
        OrderList(fame, d);
    }
    return reader.Ends() >= kFameFileLines;
}

FameLoadOutcome LoadHallOfFame(HallOfFame& fame, const fs::path& file) {
    fame.unsaved.clear();
    const FameLoadOutcome outcome = RefreshHallOfFame(fame, file);
    if (outcome == FameLoadOutcome::Unreadable) ResetHallOfFame(fame);
    return outcome;
}

FameLoadOutcome RefreshHallOfFame(HallOfFame& fame, const fs::path& file) {
    FileContent content;
    const FileResult read = ReadFileBounded(file, kMaxFileBytes, content);
    if (!read.ok && !read.Missing()) return FameLoadOutcome::Unreadable;
    ParseHallOfFame(fame, read.ok ? std::string_view(content.bytes) : std::string_view());
    Replay(fame);
    return read.ok ? FameLoadOutcome::Loaded : FameLoadOutcome::Missing;
}

std::string HallOfFameFileBytes(const HallOfFame& fame) {
    std::string bytes;
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) {
            const std::string& name = fame.fameName[d][place];
            const std::string& date = fame.fameDate[d][place];
            const std::string& time = fame.fameTime[d][place];
            const bool nothing = name.empty() && date.empty() && time.empty();
            AppendLine(bytes, name);
            AppendLine(bytes, date);
            AppendLine(bytes, nothing ? kEmptyFameTime : time);
        }
    return bytes;
}

FameSaveResult ChangeHallOfFame(HallOfFame& fame, const FameChange& change, const fs::path& file) {
    fame.unsaved.push_back(change);
    bool readFile = false;
    const FileResult saved =
        UpdateFile(file, kMaxFileBytes,
                   [&](const FileContent* current, std::string& bytes) -> std::error_code {
                       HallOfFame merged;
                       if (current)
                           if (const std::error_code refused = CheckWholeLists(*current, merged))
                               return refused;
                       merged.unsaved = std::move(fame.unsaved);
                       Replay(merged);
                       merged.lastChampionName = std::move(fame.lastChampionName);
                       merged.championNameEntered = fame.championNameEntered;
                       fame = std::move(merged);
                       readFile = true;
                       bytes = HallOfFameFileBytes(fame);
                       return {};
                   });
    // Unread, the file's state is not known: the change goes onto the tables
    // as they are, which already hold every earlier unsaved change.
    if (!readFile) ApplyFameChange(fame, change);
    if (saved.ok) fame.unsaved.clear();
    return saved;
}

FameSaveResult SaveHallOfFame(const HallOfFame& fame, const fs::path& file) {
    return UpdateFile(file, kMaxFileBytes,
                      [&fame](const FileContent* current, std::string& bytes) -> std::error_code {
                          HallOfFame fromFile;
                          if (current)
                              if (const std::error_code refused =
                                      CheckWholeLists(*current, fromFile))
                                  return refused;
                          bytes = HallOfFameFileBytes(fame);
                          return {};
                      });
}

std::string FameSaveErrorText(const std::string& fileName, const FameSaveResult& result) {
    return SaveFailureText("Die Ruhmeshalle", fileName, result);
}

std::string FameSaveErrorText(const std::string& fileName, std::error_code error) {
    return FameSaveErrorText(fileName, FameSaveResult{false, error, "write", true});
}

} // namespace rg
