-- The story's end over the whole screen: two rounds of fireworks, the caption and the
-- fanfare.
dofile("fx/effect_parts.lua")
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 300 },
    particles_script = "fx/pfx_fireworks.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 200 },
    particles_script = "fx/pfx_fireworks.lua",
  },
  GoldCaption({
    text = "fxGameComplete",
    font_size = 64,
    position = { x = 400, y = 260 },
    duration = 5,
    fadeout_point = 0.8,
    end_scale = 1.2,
  }),
  GoalFanfare(),
}
