-- The story's end over the whole screen: two rounds of fireworks, the caption and the
-- fanfare.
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
  {
    type = "text",
    text = "fxGameComplete",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 64,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 260 },
    duration = 5,
    fadeout_point = 0.8,
    start_scale = 0.8,
    end_scale = 1.2,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/goal_reached.ogg",
    duration = 2,
  },
}
