-- Confetti and sparkles for a goal reached: thrown up across the top of the room, tumbling
-- down for about three seconds.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "confetti", kBlendNormal }, { "sparkle", kBlendAdditive } },
  particles = 160,
  rate = 150,
  spawn_ms = 900,
  done_ms = 3400,
  spawn = function()
    InitPosition("vRange", Vec3(-260, -20, 0), Vec3(260, 20, 0))
    InitVelocity("vRange", Vec3(-90, -260, 0), Vec3(90, -120, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.4, 0.8)
    InitExtra1("fRange", 0, 1)
    InitColor(Color(1, 1, 1, 1))
  end,
  animate = function()
    Do("move")
    Gravity(220)
    DoAge("iAge")
    DoUp("vRotate", 0.5, 2)
    DoColor("cFade", Color(1, 1, 1, 1), 1800, Color(1, 1, 1, 1), 600, Color(1, 1, 1, 0))
    Do("expire", 2400)
  end,
})
