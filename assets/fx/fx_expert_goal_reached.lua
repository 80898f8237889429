-- The expert goal is reached: the expert badge swells over the couple in a shower of
-- confetti, with a caption and the goal fanfare.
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
  {
    type = "text",
    text = "fxExpertGoal",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 64,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 290 },
    duration = 3,
    fadeout_point = 0.7,
    start_scale = 0.8,
    end_scale = 1.2,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/goal_reached.ogg",
    duration = 2,
  },
}
