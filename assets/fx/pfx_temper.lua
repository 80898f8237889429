-- The bride's outburst: hot red sparks flung out in a ring, falling back as they fade.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "star", kBlendNormal } },
  particles = 40,
  rate = 90,
  spawn_ms = 400,
  done_ms = 1800,
  spawn = function()
    InitPosition("vRadius", 10, Vec3(0, 0, 0))
    InitVelocity("vRange", Vec3(-140, -160, 0), Vec3(140, -40, 0))
    InitScale("fRange", 0.4, 0.8)
    InitColor("cRange", Color(1, 0.3, 0.2, 1), Color(1, 0.6, 0.3, 1))
  end,
  animate = function()
    Do("move")
    Gravity(260)
    DoAge("iAge")
    DoColor("cFade", Color(1, 0.45, 0.3, 1), 700, Color(1, 0.45, 0.3, 0))
    Do("expire", 1100)
  end,
})
