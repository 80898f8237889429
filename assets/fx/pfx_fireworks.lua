-- Fireworks over the whole room for the end of a venue: bursts of coloured stars and
-- sparkles across the sky for about four seconds, falling as they fade.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "star", kBlendNormal }, { "sparkle", kBlendAdditive } },
  particles = 300,
  rate = 120,
  spawn_ms = 3200,
  done_ms = 5000,
  spawn = function()
    InitPosition("vRange", Vec3(-320, -180, 0), Vec3(320, 60, 0))
    InitVelocity("vRange", Vec3(-120, -160, 0), Vec3(120, 40, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.4, 1.0)
    InitColor("cRange", Color(0.85, 0.4, 0.48, 1), Color(0.9, 0.95, 0.55, 1))
  end,
  animate = function()
    Do("move")
    Gravity(160)
    DoAge("iAge")
    DoColor("cFade", Color(1, 1, 1, 1), 900, Color(1, 1, 1, 1), 500, Color(1, 1, 1, 0))
    Do("expire", 1400)
  end,
})
