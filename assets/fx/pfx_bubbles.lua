-- Champagne bubbles rising and popping: small pale-gold glows that wobble up and vanish
-- within two seconds.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "glow", kBlendAdditive } },
  particles = 50,
  rate = 50,
  spawn_ms = 900,
  done_ms = 2400,
  spawn = function()
    InitPosition("vRange", Vec3(-20, -4, 0), Vec3(20, 4, 0))
    InitVelocity("vRange", Vec3(-10, -90, 0), Vec3(10, -50, 0))
    InitScale("fRange", 0.2, 0.45)
    InitColor(Color(1, 0.93, 0.66, 1))
  end,
  animate = function()
    Do("move")
    DoAge("iAge")
    DoUp("vOscillate", Vec3(0, -1, 0), Vec3(0.6, 0, 0), 500)
    DoColor("cFade", Color(1, 0.93, 0.66, 1), 1000, Color(1, 0.93, 0.66, 0))
    Do("expire", 1400)
  end,
})
