/*
 * Parses the three result files of a calculation run into one KekkaResults. Each file is a series
 * of comma-separated lines led by a key; for_each_key_line cuts them up and passes key and fields
 * to that file's handler, which ignores keys it does not know. Order within a file matters,
 * because value lines go to the trial opened most recently and some switches decide how later
 * lines are read. Each apply function starts its trial counts at zero and finally shrinks the
 * lists to those counts, so records of an earlier run do not linger.
 */
#include "main/results/kekka_results.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// Counted in characters, not bytes; Fields::text applies it.
constexpr std::size_t kTextCharacters = 65;

// One key line split into its fields; a quoted field loses its quotes, and a
// doubled quote inside stands for one.
std::vector<std::string> split_fields(std::string_view line) {
  // Splitting works on the raw CP932 bytes, which is sound because neither a comma nor a quote
  // occurs as the second byte of a two-byte character. The line K,"a,""b""" gives the fields K and
  // a,"b".
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          fields.back() += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Reads the values of one line in order; fields the line lacks read as 0 or "".
class Fields {
 public:
  explicit Fields(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  // Out-of-range numbers stop at the nearest limit instead of wrapping: 40000 becomes 32767.
  std::int16_t integer() {
    const long v = parse_long_prefix(next());
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
  }
  double number() {
    const double v = parse_double_prefix(next());
    // Infinity and NaN become 0, so the later limit comparisons work on finite numbers.
    return std::isfinite(v) ? v : 0.0;
  }
  std::string text() {
    std::string t = from_cp932_lossy(next());
    // Cut to the field's width in characters, never inside a UTF-8 sequence.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // A byte of the form 10xxxxxx continues a character and any other begins one. The 66th
      // beginning finds the count at 65, and the text is cut just before it.
      if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && chars++ == kTextCharacters) {
        t.resize(i);
        break;
      }
    }
    return t;
  }

 private:
  // The view points into fields_, so it is valid as long as this object. Past the end at_ stays
  // put and further reads are empty.
  std::string_view next() { return at_ < fields_.size() ? std::string_view(fields_[at_++]) : std::string_view(); }
  std::vector<std::string> fields_;
  std::size_t at_ = 1;  // past the key
};

template <class Handler>
void for_each_key_line(std::string_view bytes, Handler handler) {
  // A last line without a line feed is still handled, and a line without a comma is skipped. A
  // return inside a handler ends that line alone.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    Fields fields(split_fields(line));
    handler(line.substr(0, comma), fields);
  }
}

// The record a line opens at index count: made when needed.
template <class T>
T& slot(std::vector<T>& list, int index) {
  // The index must not be negative. Growing the list may move its records, so a reference from an
  // earlier call must not be used after the next one.
  if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
  return list[static_cast<std::size_t>(index)];
}

// The state of a key ending in a digit 1..n ("ZSGM2" -> 1), or -1.
int state_of(std::string_view key, std::string_view stem, int states) {
  if (key.size() != stem.size() + 1 || key.substr(0, stem.size()) != stem) return -1;
  // With two states, "ZSGM3" gives '3' - '1' = 2 and is refused.
  const int s = key.back() - '1';
  return s >= 0 && s < states ? s : -1;
}

}  // namespace

void apply_neire_trl(std::string_view bytes, KekkaResults& r) {
  r.wall_trial_count = 0;
  for_each_key_line(bytes, [&](std::string_view key, Fields& f) {
    if (key == "TRLSW") {
      // Must precede the ZSGM lines, since it settles which of them closes a trial.
      r.state_count = f.integer();
    } else if (key == "ZDNMN") {
      WallTrial& w = slot(r.wall_trials, r.wall_trial_count);
      w.kind = f.integer();
      w.number = f.number();
      w.name = f.text();
    } else if (const int s = state_of(key, "ZSGM", 2); s >= 0) {
      WallTrial& w = slot(r.wall_trials, r.wall_trial_count);
      // A line lists the quantities of one state, so the loop runs over the first index while s
      // stays fixed.
      for (auto& value : w.values) value[s] = f.number();
      // A wall trial is counted at its closing line; until then its lines all address the record
      // at index count. With two states, ZSGM1 leaves the count at 0 and ZSGM2 raises it to 1.
      if (s == 1 || r.state_count == 1) ++r.wall_trial_count;
    } else if (key == "ZNEIR") {
      for (double& d : r.wall_depth) d = f.number();
    }
  });
  // Also drops a trial whose closing line did not come.
  r.wall_trials.resize(static_cast<std::size_t>(r.wall_trial_count));
}

void apply_hikae_trl(std::string_view bytes, KekkaResults& r) {
  r.anchor_trial_count = 0;
  for_each_key_line(bytes, [&](std::string_view key, Fields& f) {
    if (key == "HKESW") {
      r.anchor_type = f.integer();
      r.anchor_traction_check = f.integer();
    } else if (key == "T_LEN") {
      for (double& v : r.tie_length) v = f.number();
    } else if (key == "HDNMN") {
      // Counted as soon as it opens, unlike a wall trial, so the value lines that follow write to
      // count - 1.
      AnchorTrial& a = slot(r.anchor_trials, r.anchor_trial_count++);
      a.kind = f.integer();
      a.number = f.number();
      a.name = f.text();
    } else if (const int s = state_of(key, "HSGM", 3); s >= 0) {
      // Values ahead of the first HDNMN have no trial to go to and are dropped.
      if (r.anchor_trial_count == 0) return;
      for (auto& value : r.anchor_trials[static_cast<std::size_t>(r.anchor_trial_count - 1)].values)
        value[s] = f.number();
    } else if (key == "HNEIR") {
      for (double& v : r.anchor_depth) v = f.number();
    } else if (key == "HTTRL") {
      r.displacement_check = f.integer();
    } else if (const int s2 = state_of(key, "HBNF", 3); s2 >= 0) {
      for (double& v : r.slab_check[s2]) v = f.number();
    } else if (key == "HSJSW") {
      r.pile_check[0] = f.integer();
      r.pile_check[1] = f.integer();
      r.nsf_check = f.integer();
    } else if (const int s3 = state_of(key, "HSIJ", 3); s3 >= 0) {
      for (double& v : r.bearing[s3]) v = f.number();
    } else if (key == "HNEGA") {
      for (double& v : r.nsf) v = f.number();
    }
  });
  r.anchor_trials.resize(static_cast<std::size_t>(r.anchor_trial_count));
}

void apply_taihara_trl(std::string_view bytes, KekkaResults& r) {
  r.tie_trial_count = 0;
  r.wales[0].trial_count = 0;
  r.wales[1].trial_count = 0;
  for_each_key_line(bytes, [&](std::string_view key, Fields& f) {
    if (key == "TIZAI") {
      r.tie_kind = f.integer();
      r.tie_grade = f.integer();
      r.traction = f.integer();
      r.tie_material = f.text();
    } else if (key == "T_ELM") {
      TieTrial& t = slot(r.tie_trials, r.tie_trial_count++);
      // The slot may still hold a record from an earlier run; clearing it keeps old values out,
      // such as a diameter when the new element has just a name.
      t = TieTrial{};
      // TIZAI has to come before this line, as its tie_kind decides whether the fields are two
      // numbers or a name.
      if (r.tie_kind == 1) {
        t.diameter = f.number();
        t.area = f.number();
      } else {
        t.element_name = f.text();
      }
    } else if (const int s = state_of(key, "T_TA", 3); s >= 0) {
      if (r.tie_trial_count == 0) return;
      for (auto& value : r.tie_trials[static_cast<std::size_t>(r.tie_trial_count - 1)].values) value[s] = f.number();
    } else if (key == "HROKS") {
      const int side = f.integer();
      if (side < 0 || side > 2) return;
      WaleSide& w = r.wales[side];
      WaleTrial& t = slot(w.trials, w.trial_count++);
      t = WaleTrial{};
      t.number = f.number();
      t.name = f.text();
      // Kept for the side and not for the trial, so the last HROKS line of a side decides whether
      // the side is shown.
      w.present = f.integer();
    } else if (const int s2 = state_of(key, "RSGM", 3); s2 >= 0) {
      const int side = f.integer();
      if (side < 0 || side > 2 || r.wales[side].trial_count == 0) return;
      WaleSide& w = r.wales[side];
      for (auto& value : w.trials[static_cast<std::size_t>(w.trial_count - 1)].values) value[s2] = f.number();
    }
  });
  r.tie_trials.resize(static_cast<std::size_t>(r.tie_trial_count));
  for (WaleSide& w : r.wales) w.trials.resize(static_cast<std::size_t>(w.trial_count));
}

namespace {
bool read_bytes(const std::filesystem::path& file, std::string& bytes) {
  // Binary mode delivers the bytes as stored, CP932 text included; the line splitter removes the
  // carriage returns itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as read, so its apply function still runs and resets the trial counts.
  return !in.bad();
}
}  // namespace

// The files are independent: one that cannot be read leaves its share of r at the starting values,
// and the others are still applied.
KekkaResults read_kekka_results(const std::filesystem::path& folder) {
  KekkaResults r;
  std::string bytes;
  if (read_bytes(folder / "NEIRE.TRL", bytes)) apply_neire_trl(bytes, r);
  if (read_bytes(folder / "HIKAE.TRL", bytes)) apply_hikae_trl(bytes, r);
  if (read_bytes(folder / "TAIHARA.TRL", bytes)) apply_taihara_trl(bytes, r);
  return r;
}

}  // namespace kpz
