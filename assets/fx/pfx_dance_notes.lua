-- Music notes and little stars rising from a guest who wants to dance, for a little over a
-- second, drifting sideways as they fade.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "note", kBlendNormal }, { "star", kBlendNormal } },
  particles = 40,
  rate = 24,
  spawn_ms = 700,
  done_ms = 2400,
  spawn = function()
    InitPosition("vRange", Vec3(-18, -70, 0), Vec3(18, -50, 0))
    InitVelocity("vRange", Vec3(-25, -90, 0), Vec3(25, -50, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.6, 1.0)
    InitColor(Color(1, 1, 1, 1))
  end,
  animate = function()
    Do("move")
    DoAge("iAge")
    DoColor("cFade", Color(1, 1, 1, 1), 900, Color(1, 1, 1, 0))
    DoUp("vOscillate", Vec3(0, -1, 0), Vec3(0.4, 0, 0), 900)
    Do("expire", 900)
  end,
})
