-- Hearts floating up from a kiss: a small burst that rises slowly, sways and fades within
-- two seconds.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "heart", kBlendNormal } },
  particles = 24,
  rate = 30,
  spawn_ms = 500,
  done_ms = 2200,
  spawn = function()
    InitPosition("vRange", Vec3(-12, -4, 0), Vec3(12, 4, 0))
    InitVelocity("vRange", Vec3(-30, -70, 0), Vec3(30, -40, 0))
    InitScale("fRange", 0.5, 0.9)
    InitColor(Color(1, 1, 1, 1))
  end,
  animate = function()
    Do("move")
    DoAge("iAge")
    DoUp("vOscillate", Vec3(0, -1, 0), Vec3(0.5, 0, 0), 1200)
    DoColor("cFade", Color(1, 1, 1, 1), 1000, Color(1, 1, 1, 1), 600, Color(1, 1, 1, 0))
    Do("expire", 1600)
  end,
})
