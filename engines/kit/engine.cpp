#include "engines/kit/engine.h"

#include <exception>
#include <filesystem>
#include <string>

#include "engines/kit/output_file.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace kpz::kit {

void stop_engine(int exit_code) { throw EngineStop{exit_code}; }

int run_engine(std::string_view /*title*/, const std::function<void()>& driver) {
  // The caller started us in the work folder; programs we start run there too.
  std::error_code ec;
  const auto here = std::filesystem::current_path(ec);
  if (!ec) set_work_folder(here);
  forget_result_files();
  int code = 0;
  try {
    driver();
  } catch (const EngineStop& stop) {
    code = stop.exit_code;
  } catch (const std::exception& e) {
    // A fault of our own must still end the chain with its box and exit code 1.
    show_error_box(std::string("(ERROR)-") + e.what());
    code = 1;
  }
  if (code != 0) remove_noted_result_files();
  forget_result_files();
  return code;
}

void show_error_box(std::string_view text) {
  message_box("error", text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, true});
}

void stop_with_error(std::string_view text) {
  show_error_box(text);
  stop_engine(1);
}

void ask_to_continue(std::string_view title, std::string_view text) {
  if (message_box(title, text, {BoxIcon::Exclamation, BoxButtons::YesNo, std::nullopt, true}) != BoxAnswer::Yes)
    stop_engine(1);
}

void show_warning_notice(std::string_view title, std::string_view text) {
  message_box(title, text, {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, true});
}

}  // namespace kpz::kit
