/*
 * Reads a two-line request file, obtains a pair of angles and writes the file back with them in
 * place. run_angledlg drives the steps: parse_request turns the bytes into a Request, the angles
 * come from a Qt form or, when headless, from a scripted line, and format_answer builds the new
 * content. Both sources pass through parse_angles, so the range of 0 to 90 holds however the
 * answer arrived. Nothing is written until both angles have parsed, so a cancelled or unusable
 * answer leaves the file untouched.
 */
#include "standins/ANGLEDLG/angledlg.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::angledlg {
namespace {

// The tokens are views into text, so its buffer must outlive them. A run of blanks gives no empty
// token, and a carriage return counts as a blank so that it cannot stick to the last number of a
// line.
std::vector<std::string_view> split_blanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// The whole token must be a number: as an int, "12" passes but "12.5" leaves ".5" unread and
// fails. from_chars accepts no leading plus sign, so one is dropped first.
template <class Number>
bool parse_number(std::string_view token, Number& value) {
  if (!token.empty() && token[0] == '+') token.remove_prefix(1);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return false;  // "inf", "nan"
  }
  return error == std::errc() && end == token.data() + token.size();
}

// An angle of 0 or below means none was given; its field starts empty and has to be filled in
// before OK is enabled.
QString angle_text(double degrees) { return degrees > 0 ? QString::fromStdString(format_fixed(degrees, 1)) : QString(); }

std::optional<std::pair<double, double>> ask_person(const Request& request) {
  // QApplication refers to argc and argv for its whole life, so they are declared before it and
  // destroyed after it.
  int argc = 1;
  char name[] = "ANGLEDLG";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setObjectName("frmAngle");
  dialog.setWindowTitle(QString::fromStdString(step_title(kTitle)));
  dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(describe_request(request)), &dialog));
  auto* form = new QFormLayout;
  auto* top = new QLineEdit(angle_text(request.angle_top), &dialog);
  auto* bottom = new QLineEdit(angle_text(request.angle_bottom), &dialog);
  top->setObjectName("txtAngleTop");
  bottom->setObjectName("txtAngleBottom");
  for (QLineEdit* field : {top, bottom}) {
    auto* validator = new QDoubleValidator(0.0, 90.0, 2, field);
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The C locale makes the point the decimal sign, which is what parse_number reads; under a
    // comma locale "45,5" would pass here and then fail to parse.
    validator->setLocale(QLocale::c());
    field->setValidator(validator);
  }
  form->addRow(QString::fromUtf8("層上端の崩壊角 (度)"), top);
  form->addRow(QString::fromUtf8("層下端の崩壊角 (度)"), bottom);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  auto update_ok = [=] { ok->setEnabled(top->hasAcceptableInput() && bottom->hasAcceptableInput()); };
  QObject::connect(top, &QLineEdit::textChanged, &dialog, update_ok);
  QObject::connect(bottom, &QLineEdit::textChanged, &dialog, update_ok);
  // Setting the initial texts happened before the connections, so the button's first state has to
  // be computed by hand.
  update_ok();
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return parse_angles((top->text() + " " + bottom->text()).toStdString());
}

}  // namespace

std::optional<Request> parse_request(std::string_view bytes) {
  const auto lines = split_lines(bytes);
  if (lines.size() < 2) return std::nullopt;
  const auto head = split_blanks(lines[0]);
  const auto data = split_blanks(lines[1]);
  if (head.size() < 2 || data.size() < 4) return std::nullopt;
  Request request;
  request.header = lines[0];
  double* values[] = {&request.top_level, &request.bottom_level, &request.angle_top, &request.angle_bottom};
  if (!parse_number(head[0], request.side) || !parse_number(head[1], request.situation)) return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (!parse_number(data[i], *values[i])) return std::nullopt;
  return request;
}

// Exactly two tokens are required: "30 45" gives the pair, while "30" and "30 45 60" both give
// nullopt.
std::optional<std::pair<double, double>> parse_angles(std::string_view text) {
  const auto tokens = split_blanks(text);
  std::pair<double, double> angles;
  if (tokens.size() != 2 || !parse_number(tokens[0], angles.first) || !parse_number(tokens[1], angles.second))
    return std::nullopt;
  // The dialog's own range: a failure plane lies between the horizontal and the vertical.
  if (angles.first < 0 || angles.second < 0 || angles.first > 90 || angles.second > 90) return std::nullopt;
  return angles;
}

std::string format_answer(const Request& request, double angle_top, double angle_bottom) {
  return request.header + "\r\n" +
         c_format("%f %f %f %f", request.top_level, request.bottom_level, angle_top, angle_bottom) + "\r\n";
}

std::string describe_request(const Request& request) {
  std::string text;
  if (request.side == 1) {
    // The anchorage side (HIKAE): its design case, and depths below the front wall's tie level.
    static constexpr const char* kCases[3] = {"常時", "地震時", "けん引時"};
    // A situation outside 0 to 2 takes the first case, which keeps the index inside the array.
    const int k = request.situation >= 0 && request.situation <= 2 ? request.situation : 0;
    text = std::string(kCases[k]) + "  控え工側 受働側の粘性土層\n";
    text += "層上端の深さ " + format_fixed(request.top_level, 3) + " m   層下端の深さ " +
            format_fixed(request.bottom_level, 3) + " m (前面矢板タイ材取付位置から)\n";
  } else {
    text = std::string(request.situation == 1 ? "地震時" : "常時") + "  受働側の粘性土層\n";
    text += "層上端 " + format_fixed(request.top_level, 3) + " m   層下端 " + format_fixed(request.bottom_level, 3) +
            " m\n";
  }
  text += "崩壊角を計算できません。層上端と層下端の崩壊角を度で入力してください。";
  return text;
}

int run_angledlg() {
  const auto bytes = read_file_bytes(kFileName);
  const auto request = bytes ? parse_request(*bytes) : std::nullopt;
  if (!request) {
    message_box(kTitle, "崩壊角ファイル(ANGLEDLG.DAT)を読めません。",
                {BoxIcon::Error, BoxButtons::Ok, std::nullopt, true});
    return 1;
  }
  std::optional<std::pair<double, double>> angles;
  if (is_headless()) {
    // An empty or unusable line counts as cancelled. No line at all means nobody
    // can answer: exit code 2 tells the engine so, or it would ask again forever.
    auto line = scripted_dialog_answer(kTitle);
    if (!line) return kNobodyToAnswer;
    angles = parse_angles(*line);
  } else {
    angles = ask_person(*request);
  }
  if (!angles) return 1;
  return write_file_bytes_atomic(kFileName, format_answer(*request, angles->first, angles->second)).empty() ? 0 : 1;
}

}  // namespace kpz::angledlg
