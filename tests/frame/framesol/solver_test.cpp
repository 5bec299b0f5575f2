// Whole analyses against closed-form solutions and the statics of their own output files.

#include <gtest/gtest.h>

#include <cmath>

#include "frame/framesol/springs.h"
#include "tests/frame/framesol/run_harness.h"

namespace kpz::test {
namespace {

// The result file's value block (the lines before the first empty one).
std::vector<double> value_block(const SolverRun& run, const std::string& name = "RESULT.csv") {
  std::vector<double> values;
  for (const std::string& line : run.lines(name)) {
    if (line.empty()) break;
    values.push_back(parse_field(line));
  }
  return values;
}

// A wall on linear springs with a long embedment, a horizontal load at its top and
// a tie too weak to matter: a free-head pile on a Winkler foundation.
Caldata long_pile(double load) {
  Caldata c;
  c.model_type = 2;
  c.embedment = 30.0;
  c.embedded_coef = {0, 0, 0, 0, 0};
  c.tie_area = 1e-6;
  c.point_loads = {{10.0, load * c.tie_spacing}};
  return c;
}

TEST(Solver, LongPileOnLinearSpringsMatchesTheBeamOnElasticFoundation) {
  const double p = 10.0, h = 10.0;
  const SolverRun run = run_solver(long_pile(p).text());
  ASSERT_EQ(run.exit_code, 0) << run.console;
  EXPECT_EQ(run.console, "");  // linear springs: one solve, no line
  const auto v = value_block(run);
  ASSERT_EQ(v.size(), 6u);
  const double ei = 200e6 * 20000.0 / 1e8, k = 5000.0;
  const double beta = std::pow(k / (4 * ei), 0.25);
  // Free head at height h: deflection at the top, and the largest moment below ground.
  const double top = p / (2 * ei * std::pow(beta, 3)) * (1 + 2 * beta * h + 2 * beta * beta * h * h) +
                     p * h * h * h / (3 * ei);
  const double bh = 1 + 2 * beta * h;
  const double largest = p / (2 * beta) * std::sqrt(bh * bh + 1) * std::exp(-std::atan(1 / bh));
  EXPECT_NEAR(v[0], p * h, 1e-3);          // M1 at level 0, less the weak tie
  EXPECT_NEAR(v[1], largest, 0.003 * largest);
  EXPECT_NEAR(v[2], top, 0.003 * top);
  EXPECT_NEAR(v[3], 0.0, 1e-3);            // the tie carries next to nothing
}

TEST(Solver, DoublingEveryLoadDoublesEveryOutput) {
  Caldata once = long_pile(10.0);
  once.embedment = 12.0;
  once.tie_area = 20.0;
  once.distributed_loads = {{10.0, 0.0, 0.0, 30.0}};
  once.embedded_coef = {18.0, 0.3, 0.5, 20.0, 5.0};
  Caldata twice = once;
  twice.point_loads[0].second *= 2;
  twice.distributed_loads[0][3] *= 2;
  for (double& c : twice.embedded_coef) c *= 2;
  twice.embedded_coef[0] = once.embedded_coef[0];  // the unit weight scales through c4 and c5 only
  const SolverRun a = run_solver(once.text()), b = run_solver(twice.text());
  ASSERT_TRUE(a.has("RESULT.csv") && b.has("RESULT.csv"));
  const auto& la = a.lines("RESULT.csv");
  const auto& lb = b.lines("RESULT.csv");
  ASSERT_EQ(la.size(), lb.size());
  int compared = 0;
  for (std::size_t i = 0; i < la.size(); ++i) {
    const auto fa = parse_fields(la[i]), fb = parse_fields(lb[i]);
    if (fa.size() < 3) continue;  // value block lines, headers, load rows
    // Levels stay, displacements and moments double.
    EXPECT_EQ(fa[0], fb[0]);
    for (std::size_t k = 1; k < fa.size(); ++k) EXPECT_NEAR(fb[k], 2 * fa[k], 2e-6 * std::fabs(fb[k]) + 1e-9) << i;
    ++compared;
  }
  EXPECT_GT(compared, 250);
  const auto va = value_block(a), vb = value_block(b);
  for (std::size_t k = 0; k < va.size(); ++k) EXPECT_NEAR(vb[k], 2 * va[k], 2e-6 * std::fabs(vb[k])) << k;
}

struct Rows {
  std::vector<std::vector<double>> wall, anchorage;
};
// PREAC's rows of the wall and of the anchorage: node, level, modulus, δ, p.
Rows reaction_rows(const SolverRun& run) {
  Rows rows;
  auto* target = &rows.wall;
  for (const std::string& line : run.lines("PREAC")) {
    if (line == "< 控え杭 >") target = &rows.anchorage;
    if (line.size() != 75 || !std::isdigit(static_cast<unsigned char>(line[14]))) continue;
    std::vector<double> row{std::stod(line.substr(0, 15))};
    for (double v : parse_fields(line, 15)) row.push_back(v);
    target->push_back(row);
  }
  return rows;
}

// Spring reactions of a member from its PREAC rows, each at its node, per metre of wall.
struct Resultant {
  double force = 0, moment = 0;
};
Resultant spring_reactions(const std::vector<std::vector<double>>& rows) {
  Resultant r;
  const std::size_t n = rows.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double above = i == 0 ? rows[i][1] : rows[i - 1][1];
    const double below = i + 1 == n ? rows[i][1] : rows[i + 1][1];
    const double force = rows[i][4] * (above - below) / 2;
    r.force += force;
    r.moment += force * rows[i][1];
  }
  return r;
}

// The loads of FORCE: trapezoids of the pieces and the point loads per metre.
Resultant loads_from_listing(const SolverRun& run, double spacing) {
  Resultant r;
  bool points = false;
  for (const std::string& line : run.lines("FORCE")) {
    if (line == "集中荷重") points = true;
    const auto f = parse_fields(line);
    if (!points && f.size() == 4) {
      const double z1 = f[0], q1 = f[1], z2 = f[2], q2 = f[3], l = z1 - z2;
      r.force += (q1 + q2) / 2 * l;
      r.moment += l / 6 * (q1 * (2 * z1 + z2) + q2 * (z1 + 2 * z2));
    } else if (points && f.size() == 2) {
      r.force += f[1] / spacing;
      r.moment += f[1] / spacing * f[0];
    }
  }
  return r;
}

TEST(Solver, WallAndAnchorBalanceAsFreeBodies) {
  for (int type : {1, 2, 3})
    for (int springs : {3, 2, 1}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", spring model " << springs);
      Caldata c;
      c.model_type = type;
      c.wall_spring_model = springs;
      c.anchor_spring_model = springs;
      c.anchorage_tie = type == 2 ? 7.0 : 8.0;  // an inclined tie for type 2
      c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
      c.point_loads = {{9.0, 16.0}};
      c.iteration_tolerance = 1e-6;
      const SolverRun run = run_solver(c.text());
      ASSERT_EQ(run.exit_code, 0) << run.console;
      ASSERT_FALSE(run.error_file);
      const auto v = value_block(run);
      const double tie_level_anchor = type == 2 ? 7.0 : 8.0;
      const double cosine = 20.0 / std::sqrt(std::pow(tie_level_anchor - 8.0, 2) + 400.0);
      const double tie = v[3] * cosine / c.tie_spacing;  // horizontal, per metre of wall
      const Rows rows = reaction_rows(run);
      ASSERT_EQ(rows.wall.size(), 101u);
      ASSERT_EQ(rows.anchorage.size(), type == 3 ? 267u : 101u);
      const Resultant loads = loads_from_listing(run, c.tie_spacing);
      const Resultant wall = spring_reactions(rows.wall), anchor = spring_reactions(rows.anchorage);
      // Linear springs to the output's seven digits; the square-root law to the iteration tolerance.
      const double tolerance = (springs == 3 ? 1e-6 : 1e-4) * loads.force;
      EXPECT_NEAR(loads.force - wall.force - tie, 0.0, tolerance);
      EXPECT_NEAR(loads.moment - wall.moment - tie * 8.0, 0.0, tolerance * 10);
      if (type != 3) {  // raked piles carry the tie by axial forces as well
        EXPECT_NEAR(tie - anchor.force, 0.0, tolerance);
        EXPECT_NEAR(tie * tie_level_anchor - anchor.moment, 0.0, tolerance * 10);
      }
      EXPECT_GT(tie, 0.1 * loads.force);
    }
}

TEST(Solver, TieForceFollowsFromTheListedDisplacements) {
  Caldata c;
  c.model_type = 2;
  c.anchorage_tie = 7.0;
  c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
  const SolverRun run = run_solver(c.text());
  const auto& output = run.lines("OUTPUT");
  ASSERT_FALSE(output.empty());
  const auto tie_row = parse_fields(output.back(), 15);
  const int wall_node = std::stoi(output.back().substr(5, 5)), anchor_node = std::stoi(output.back().substr(10, 5));
  std::map<int, double> u;
  for (const std::string& line : output) {
    if (line == "[ 断面力 ]") break;
    if (line.size() == 60 && !u.count(std::stoi(line.substr(0, 15)))) u[std::stoi(line.substr(0, 15))] = parse_fields(line, 15)[1];
  }
  const double cosine = 20.0 / std::sqrt(1.0 + 400.0);
  const double expected = 200e6 * (20.0 / 10000.0 / 1.6) / 20.0 * 1.6 * (u[wall_node] - u[anchor_node]) * cosine * cosine;
  EXPECT_NEAR(tie_row[0], expected, 1e-6 * std::fabs(expected));
  EXPECT_EQ(parse_field(run.lines("RESULT.csv")[3]), tie_row[0]);
}

TEST(ReactionDepth, StartsAtHalfTheEmbedmentUpToTenMetres) {
  Caldata c;
  c.wall_spring_model = 4;
  for (auto [embedment, depth] : {std::pair{30.0, 10.0}, std::pair{12.0, 6.0}}) {
    c.embedment = embedment;
    auto m = built_model(c);
    double dr = 0;
    framesol::find_reaction_depth(*m, dr, 0);
    EXPECT_EQ(dr, depth);
  }
  // Net pressure positive over the whole embedded part: Dr is the embedment.
  c.embedment = 12.0;
  c.reaction_depth_mode = 1;
  c.embedded_coef = {18.0, 0.5, 0.3, 20.0, 5.0};
  auto m = built_model(c);
  double dr = 6.0;
  framesol::find_reaction_depth(*m, dr, 1);
  EXPECT_EQ(dr, 12.0);
  // A deflection changing sign between two nodes: the straight line's zero.
  c.reaction_depth_mode = 2;
  m = built_model(c);
  const int a = m->wall_spring_node[40], b = m->wall_spring_node[41];
  for (int i = 1; i <= m->embedded_element_count + 1; ++i)
    m->displacement[2 * m->wall_spring_node[i] - 1] = i <= 40 ? 1e-3 : -1e-3;
  framesol::find_reaction_depth(*m, dr, 1);
  const double za = m->node_level[a], zb = m->node_level[b];
  EXPECT_NEAR(dr, -2 * za * zb / (za + zb), 1e-12);
}

TEST(Solver, RoweSpringsIterateTheReactionDepth) {
  Caldata c;
  c.wall_spring_model = 4;
  c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
  const SolverRun run = run_solver(c.text());
  ASSERT_EQ(run.exit_code, 0);
  const auto& preac = run.lines("PREAC");
  ASSERT_GT(preac.size(), 5u);
  EXPECT_EQ(preac[1], "");
  EXPECT_EQ(preac[2].substr(0, 15), std::string(12, ' ') + "Dr=");
  const double dr = parse_field(preac[2].substr(15));
  EXPECT_GT(dr, 0.5);
  EXPECT_LE(dr, 7.3);
  EXPECT_EQ(preac[3], "");
}

}  // namespace
}  // namespace kpz::test
