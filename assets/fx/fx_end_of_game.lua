-- The story's last reception ends well: fireworks, hearts and confetti over the castle hall.
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 260 },
    particles_script = "fx/pfx_fireworks.lua",
  },
  {
    type = "particles",
    position = { x = 340, y = 200 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "particles",
    position = { x = 460, y = 200 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 120 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
