-- The last guests are in: hearts rise over the waiting line.
sfx_list = {
  {
    type = "particles",
    position = { x = 110, y = 400 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "sprite",
    position = { x = 110, y = 400 },
    texture_name = "fx/glow",
    duration = 2,
    fadeout_point = 0.5,
    start_scale = 1.0,
    end_scale = 3.0,
  },
}
