#pragma once

namespace spindle {

// How a cut sounds, from how fast it takes wood: the strength of the cut (0 in the air, 1 for a
// full bite), and from it the volumes of the two carving loops. A light scrape is quiet and
// dull; the more wood goes, the louder the cut and the more of the bright loop is heard.
struct CarveMix {
  // Square world units of wood a second that sound as strong as carving gets: a sweep two
  // units deep at the chisel's throttled contact speed, about the heaviest cut of a carve. A
  // carve's cuts mostly take a third of it (the autoplay player's median is 0.48), a plunge of
  // the square chisel a quarter, a scrape along the surface a fortieth.
  static constexpr float kFullRate = 1.2f;

  float loudness = 0;    // 0..1, the two loops together
  float brightness = 0;  // 0 all dull .. 1 all bright
  float dull = 0;        // volume of the light scrape's loop
  float bright = 0;      // volume of the heavy cut's loop

  // The strength of a cut taking `rate` square units a second: 0 for nothing (or wood put
  // back), rising with the rate up to 1 at kFullRate and beyond.
  static float Level(float rate);
  // The mix at `level` (0..1, clamped). Loudness follows the square root of the level, so a
  // scrape is still heard; the loops cross over at equal power, so the brightness does not
  // change the loudness.
  static CarveMix AtLevel(float level);
};

}  // namespace spindle
