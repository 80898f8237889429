-- A reception ends well in the castle: fireworks over the hall.
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 260 },
    particles_script = "fx/pfx_fireworks.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 140 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
