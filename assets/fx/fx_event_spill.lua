-- A spill on the floor: glints over the puddle where the game puts it, until Velka mops it up.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_glints.lua",
  },
}
