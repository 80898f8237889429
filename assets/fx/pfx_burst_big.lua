-- Stars and sparkles for a big combo: a wide fountain of gold that rains back down over
-- about a second and a half.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "star", kBlendNormal }, { "sparkle", kBlendAdditive } },
  particles = 70,
  rate = 220,
  spawn_ms = 300,
  done_ms = 1800,
  spawn = function()
    InitPosition("vRadius", 10, Vec3(0, 0, 0))
    InitVelocity("vRange", Vec3(-170, -240, 0), Vec3(170, -60, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.4, 0.9)
    InitColor("cRange", Color(0.91, 0.71, 0.3, 1), Color(1, 0.95, 0.7, 1))
  end,
  animate = function()
    Do("move")
    Gravity(300)
    DoAge("iAge")
    DoUp("vRotate", 0.5, 2)
    DoColor("cFade", Color(1, 0.9, 0.6, 1), 900, Color(1, 0.9, 0.6, 1), 400, Color(1, 0.9, 0.6, 0))
    Do("expire", 1300)
  end,
})
