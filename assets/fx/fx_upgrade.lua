-- An upgrade is waiting in the endless reception: a sparkle swells over the "upgrade" button.
sfx_list = {
  {
    type = "sprite",
    position = { x = 200, y = 565 },
    texture_name = "fx/sparkle",
    duration = 1.5,
    fadeout_point = 0.5,
    start_scale = 0.8,
    end_scale = 2.0,
    rotation_speed = 90,
  },
  {
    type = "particles",
    position = { x = 200, y = 565 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
