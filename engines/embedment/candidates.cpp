/*
 * Passes a candidate list to the shared dialog together with this engine's four failure messages,
 * given in the order in which CandidateMessages takes them.
 */
#include "engines/embedment/candidates.h"

namespace kpz::emb {

int ask_candidate(int situation, int case_index, kit::CandidateKind kind, const std::vector<std::string>& lines) {
  static constexpr kit::CandidateMessages kMessages{
      "(ERROR)-候補ファイル(CANDPICK.DAT)が作成できません.",
      "(ERROR)-候補選択プログラム(CANDPICK)を実行できませんでした.",
      "(ERROR)-候補選択結果(CANDPICK.DAT)が書き込まれていません.",
      "(ERROR)-候補選択結果が候補の範囲外です.",
  };
  return kit::ask_candidate_dialog(situation, case_index, kind, lines, kMessages);
}

}  // namespace kpz::emb
