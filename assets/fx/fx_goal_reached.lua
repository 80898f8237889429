-- The level's goal is reached: the caption swells in the middle of the room over a shower
-- of confetti, with the goal fanfare.
dofile("fx/effect_parts.lua")
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 120 },
    particles_script = "fx/pfx_confetti.lua",
  },
  GoldCaption({
    text = "fxGoalReached",
    font_size = 64,
    position = { x = 400, y = 250 },
    duration = 3,
    fadeout_point = 0.7,
    end_scale = 1.2,
  }),
  GoalFanfare(),
}
