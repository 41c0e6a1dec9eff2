{
 "speeds": {
  "RED": 0.5,
  "BLUE": 0.5,
  "GREEN": 0.5,
  "YELLOW": 0.5,
  "ORANGE": 0.5,
  "PURPLE": 0.5
 },
 "levels": {
  "starting_level_1": {
   "config": {
    "bestMoves": 5,
    "gridXY": 10
   },
   "targets": [
    {
     "posX": 9,
     "posY": 9,
     "gridLength": 2,
     "angle": 1,
     "color": "RED"
    },
    {
     "posX": 7,
     "posY": 9,
     "gridLength": 2,
     "angle": 1,
     "color": "BLUE"
    },
    {
     "posX": 5,
     "posY": 9,
     "gridLength": 2,
     "angle": 1,
     "color": "GREEN"
    },
    {
     "posX": 3,
     "posY": 9,
     "gridLength": 2,
     "angle": 0,
     "color": "YELLOW"
    },
    {
     "posX": 4,
     "posY": 7,
     "gridLength": 2,
     "angle": 0,
     "color": "ORANGE"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 0,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 2,
     "gridLength": 2,
     "angle": 0,
     "color": "BLUE"
    },
    {
     "posX": 1,
     "posY": 4,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    },
    {
     "posX": 0,
     "posY": 7,
     "gridLength": 2,
     "angle": 1,
     "color": "YELLOW"
    },
    {
     "posX": 2,
     "posY": 6,
     "gridLength": 2,
     "angle": 1,
     "color": "ORANGE"
    }
   ],
   "obstacles": [
    {
     "posX": 4,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "type": 1
    },
    {
     "posX": 6,
     "posY": 1,
     "gridLength": 1,
     "angle": 1,
     "type": 3
    },
    {
     "posX": 2,
     "posY": 3,
     "gridLength": 1,
     "angle": 0,
     "type": 3
    },
    {
     "posX": 3,
     "posY": 3,
     "gridLength": 1,
     "angle": 2,
     "type": 3
    },
    {
     "posX": 8,
     "posY": 9,
     "gridLength": 1,
     "angle": 0,
     "type": 3
    }
   ],
   "solutions": []
  }
 }
}