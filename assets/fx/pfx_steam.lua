-- Puffs of steam rising over the couple when they are cross: grey clouds that swell and
-- thin out as they climb, for about two and a half seconds.
dofile("fx/timed_burst.lua")
TimedBurst({
  textures = { { "smoke", kBlendNormal } },
  particles = 48,
  rate = 30,
  spawn_ms = 1200,
  done_ms = 3000,
  spawn = function()
    InitPosition("vRange", Vec3(-50, -6, 0), Vec3(50, 6, 0))
    InitVelocity("vRange", Vec3(-18, -45, 0), Vec3(18, -22, 0))
    InitColor(Color(1, 1, 1, 0.85))
  end,
  animate = function()
    Do("move")
    DoAge("iAge")
    DoScale("fScale", 0.5, 1600, 1.8)
    DoColor("cFade", Color(1, 1, 1, 0.85), 1600, Color(1, 1, 1, 0))
    Do("expire", 1600)
  end,
})
