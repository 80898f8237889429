-- The expert goal is reached: the expert badge swells over the couple in a shower of
-- confetti, with a caption and the goal fanfare.
dofile("fx/effect_parts.lua")
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 120 },
    particles_script = "fx/pfx_confetti.lua",
  },
  {
    type = "sprite",
    position = { x = 400, y = 200 },
    texture_name = "images/expertbadge",
    duration = 3,
    fadeout_point = 0.7,
    start_scale = 0.6,
    end_scale = 1.3,
  },
  GoldCaption({
    text = "fxExpertGoal",
    font_size = 64,
    position = { x = 400, y = 290 },
    duration = 3,
    fadeout_point = 0.7,
    end_scale = 1.2,
  }),
  GoalFanfare(),
}
