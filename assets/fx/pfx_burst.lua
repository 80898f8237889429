-- Sparkles bursting out from points won: a quick ring of light that slows and fades within
-- a second.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "sparkle", kBlendAdditive } },
  particles = 24,
  rate = 200,
  spawn_ms = 120,
  done_ms = 1100,
  spawn = function()
    InitPosition("vRadius", 6, Vec3(0, 0, 0))
    InitVelocity("vRange", Vec3(-110, -110, 0), Vec3(110, 70, 0))
    InitScale("fRange", 0.3, 0.7)
    InitColor("cRange", Color(1, 0.85, 0.45, 1), Color(1, 0.95, 0.75, 1))
  end,
  animate = function()
    Do("move")
    Gravity(120)
    DoAge("iAge")
    DoColor("cFade", Color(1, 0.9, 0.6, 1), 500, Color(1, 0.9, 0.6, 0))
    Do("expire", 800)
  end,
})
