# The short-pile variant of the anchor-slab example, checked as a slab: the slab levels
# (+0.50 / -1.50 / tie -0.50, typed in from CAL_HKE.DAT), the first section of the
# member form's table (YAITA.D02's first row, I and Z read from the catalogue line), and
# the stability S = gamma_i (Pa + T) against Pp with Pa 23.005 / 33.991 and Pp 843.772 /
# 718.728 kN/m as worked by hand in sample_anchor_slab_hikae, gamma_i 2.5 / 2.0, T the tie
# reactions 155.184 / 241.741 kN/m of NEIRE.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from handcheck import Check, pdt_values  # noqa: E402

c = Check()
for code, level in (("00", 0.50), ("01", -1.50), ("02", -0.50)):
    c.near(f"slab level {code}", level, pdt_values(c, "RPTQ3030.PDT", "HBNJKNNT", code)[0], 2)
first = next(l for l in c.text("YAITA.D02") if l.strip() and not l.startswith("#")).split(",")
c.same("section name", first[1].strip('"'), pdt_values(c, "RPTQ3030.PDT", "HBNJKNNT", "10")[0])
c.near("section I (catalogue column I)", float(first[9]), pdt_values(c, "RPTQ3030.PDT", "HBNJKNNT", "11")[0], 0)
c.near("section Z (catalogue column Z)", float(first[2]), pdt_values(c, "RPTQ3030.PDT", "HBNJKNNT", "12")[0], 0)
for k, (pa, pp, t, g) in enumerate(((23.005, 843.772, 155.184, 2.5), (33.991, 718.728, 241.741, 2.0))):
    s = round(g * (pa + t), 3)
    c.near(f"passive resistance [{k}]", pp, pdt_values(c, "RPTQ3030.PDT", "HBNF2", "00")[k], 3)
    c.near(f"S = gamma_i (Pa + T) [{k}]", s, pdt_values(c, "RPTQ3030.PDT", "HBNF2", "03")[k], 3)
    c.same(f"verdict [{k}]", "OK" if pp >= s else "OUT", pdt_values(c, "RPTQ3030.PDT", "HBNF2", "06")[k])
c.done()
