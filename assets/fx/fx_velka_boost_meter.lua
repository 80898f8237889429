-- Velka's boost meter is used: a burst of gold from the meter and a caption.
dofile("fx/effect_parts.lua")
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_burst_big.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/glow",
    duration = 1.0,
    fadeout_point = 0.4,
    start_scale = 1.0,
    end_scale = 3.0,
  },
  GoldCaption({
    text = "fxBoost",
    font_size = 56,
    position = { x = 400, y = 250 },
    duration = 2,
    fadeout_point = 0.6,
    end_scale = 1.3,
  }),
  GoalFanfare(),
}
